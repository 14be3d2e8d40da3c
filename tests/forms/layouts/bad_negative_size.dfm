object TestForm: TTestForm
  object Picture: TImage
    Width = 50
    Height = -30
  end
end
