object Form1: TForm1
  Font.Height = -2147483649
end
