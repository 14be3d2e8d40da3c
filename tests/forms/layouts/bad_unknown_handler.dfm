object TestForm: TTestForm
  object Bar: TScrollBar
    Max = 10
    OnChange = BarMoved
  end
end
