object TestForm: TTestForm
  object Title: TLabel
    Caption = '”гол'
  end
  object Label2: TLabel
    Caption = 'ќсь'
  end
end
