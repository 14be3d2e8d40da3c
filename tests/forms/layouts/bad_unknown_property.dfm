object TestForm: TTestForm
  object Title: TLabel
    Left = 8
    Colour = clBlack
  end
end
