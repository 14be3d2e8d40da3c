object TestForm: TTestForm
  object Bar: TLabel
    Caption = '”гол'
  end
end
