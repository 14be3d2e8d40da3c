object TestForm: TTestForm
  object Title: TLabel
    Caption = '”гол'
  end
  object Bar: TScrollBar
    Min = 10
    Max = 5
  end
end
