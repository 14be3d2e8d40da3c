object TestForm: TForm1
  Caption = 'Проба'
end
