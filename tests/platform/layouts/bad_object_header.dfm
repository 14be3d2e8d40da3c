object Form1: TForm1
  object Label3 TLabel
  end
end
