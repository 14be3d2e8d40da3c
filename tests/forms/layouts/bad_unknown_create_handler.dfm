object TestForm: TTestForm
  Caption = 'Проба'
  OnCreate = FormShow
end
