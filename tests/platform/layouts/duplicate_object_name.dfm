object Form1: TForm1
  object Panel1: TPanel
    object Label1: TLabel
    end
  end
  object Label1: TLabel
  end
end
