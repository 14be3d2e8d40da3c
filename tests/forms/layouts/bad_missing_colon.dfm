object TestForm: TTestForm
  object Bar TScrollBar
    Left = 60
  end
end
