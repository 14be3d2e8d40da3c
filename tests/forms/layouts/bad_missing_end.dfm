object TestForm: TTestForm
  Caption = 'Проба'
  object Title: TLabel
    Caption = 'Угол'
  end
