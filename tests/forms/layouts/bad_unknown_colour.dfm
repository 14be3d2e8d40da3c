object TestForm: TTestForm
  Caption = 'Проба'
  Color = clRed
end
