object TestForm: TTestForm
  object Title: TLabel
    Caption = '”гол
  end
end
