object TestForm: TTestForm
  object Title: TLabel
    Caption = '”гол'
    object Bar: TScrollBar
      Max = 10
    end
  end
end
