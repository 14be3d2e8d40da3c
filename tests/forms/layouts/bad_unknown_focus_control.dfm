object TestForm: TTestForm
  object Title: TLabel
    Caption = '”гол'
    FocusControl = Nobody
  end
  object Bar: TScrollBar
  end
end
