object MainForm: TMainForm
  Left = 93
  Top = -12
  Width = 2147483647
  Caption = ' убик'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  OnCreate = FormCreate

  object ViewLabel: TLabel
    Left = 8
    Caption = 'ѕерспектива '
  end
  object AxisBar: TScrollBar
    Hint = 'ќсь X'
    Max = 360
    object AxisCaption: TLabel
      Caption = 'It'#39's '#8470'1 Ч Ђ®Єї'
    end
  end
  object AuthorButton: TButton
	Caption = 'јвтор'
	Tag = -2147483648
  end
end
