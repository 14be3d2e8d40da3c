object TestForm: TTestForm
  object Title: TLabel
    Caption = '”гол'
    TabOrder = 1
  end
end
