object TestForm: TTestForm
  Font.Height = 0
end
