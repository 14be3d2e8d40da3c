object Form1: TForm1
  Caption = 'It'#39's'
  Hint = 'A'#55296
end
