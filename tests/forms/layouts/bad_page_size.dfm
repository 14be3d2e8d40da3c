object TestForm: TTestForm
  object Bar: TScrollBar
    Max = 10
    PageSize = 5
  end
end
