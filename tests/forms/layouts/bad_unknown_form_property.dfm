object TestForm: TTestForm
  Caption = 'Проба'
  Position = 3
end
