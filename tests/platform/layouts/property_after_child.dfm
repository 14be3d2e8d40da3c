object Form1: TForm1
  object Label1: TLabel
  end
  Left = 3
end
