object TestForm: TTestForm
  object Bar: TScrollBar
    Min = 0
    Max = 'много'
  end
end
