object TestForm: TTestForm
  object Title: TLabel
    Left = 8
    Caption = 5
  end
end
