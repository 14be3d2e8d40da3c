object Form1: TForm1
  Left = 93
  Caption = 'Кубик'
  Font.Height = -11
  OnCreate = FormCreate
end
