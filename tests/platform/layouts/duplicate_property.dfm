object Form1: TForm1
  Font.Height = -11
  Font.Name = 'Arial'
  Font.Height = -12
end
