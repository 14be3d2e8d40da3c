object Form1: TForm1
  Left = 10
  object Label1: TLabel
    Top = 4
  end
