object Form1: TForm1
  Left = 10
end

Top = 5
