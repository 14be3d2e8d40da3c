object TestForm: TTestForm
  object Button: TButton
    Caption = 'Пуск'
    OnClick = 'ButtonClick'
  end
end
