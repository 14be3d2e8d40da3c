object TestForm: TTestForm
  object Bar: TScrollBar
    Max = 10
    Min = 2
    Max = 20
  end
end
