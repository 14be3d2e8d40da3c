object TestForm: TTestForm
  Caption = 'Проба'
  object Bar: TTrackBar
    Left = 60
  end
end
