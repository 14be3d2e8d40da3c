object Form1: TForm1
  Caption = 'Êó˜'
end
