object TestForm: TTestForm
  object Picture: TImage
    Width = 50
  end
  object Title: TLabel
    Caption = '”гол'
  end
  object Bar: TScrollBar
    Max = 10
  end
  object Knob: TScrollBar
    Max = 10
  end
end
