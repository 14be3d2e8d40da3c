object TestForm: TTestForm
  object Bar: TScrollBar
    Max = 10
    Caption = '”гол'
  end
end
