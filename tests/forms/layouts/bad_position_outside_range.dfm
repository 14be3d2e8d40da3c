object TestForm: TTestForm
  object Bar: TScrollBar
    Min = 0
    Max = 10
    Position = 11
  end
end
