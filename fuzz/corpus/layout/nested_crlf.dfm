object Form1: TForm1
  Caption = 'It'#39's '#8470'1'
  object Panel1: TPanel
	Color = clBtnFace
    object Label1: TLabel
      Caption = 'Перспектива '
    end
  end
end
