object Form1: TForm1
  Left = 93
  Top = 101
  Width = 529
  Height = 467
  Caption = 'Кубик'
  Color = clBtnFace
  Font.Name = 'MS Sans Serif'
  Font.Height = -11
  PixelsPerInch = 96
  TextHeight = 13
  OnCreate = FormCreate
  object Image1: TImage
    Left = 88
    Top = 136
    Width = 409
    Height = 297
    Hint = 'Каркасный куб'
  end
  object Label1: TLabel
    Left = 0
    Top = 16
    Width = 30
    Height = 13
    Caption = 'Ось X'
    FocusControl = ScrollBar1
  end
  object Label2: TLabel
    Left = 0
    Top = 40
    Width = 30
    Height = 13
    Caption = 'Ось Y'
    FocusControl = ScrollBar2
  end
  object Label3: TLabel
    Left = 0
    Top = 64
    Width = 30
    Height = 13
    Caption = 'Ось Z'
    FocusControl = ScrollBar3
  end
  object Label4: TLabel
    Left = 0
    Top = 88
    Width = 70
    Height = 13
    Caption = 'Перспектива '
    FocusControl = ScrollBar4
  end
  object Label5: TLabel
    Left = 0
    Top = 112
    Width = 39
    Height = 13
    Caption = 'Размер'
    FocusControl = ScrollBar5
  end
  object Label6: TLabel
    Left = 96
    Top = 112
    Width = 12
    Height = 13
    Caption = '10'
  end
  object Label7: TLabel
    Left = 96
    Top = 16
    Width = 6
    Height = 13
    Caption = '0'
  end
  object Label8: TLabel
    Left = 96
    Top = 40
    Width = 6
    Height = 13
    Caption = '0'
  end
  object Label9: TLabel
    Left = 96
    Top = 64
    Width = 6
    Height = 13
    Caption = '0'
  end
  object Label10: TLabel
    Left = 96
    Top = 88
    Width = 12
    Height = 13
    Caption = '200'
  end
  object ScrollBar1: TScrollBar
    Left = 152
    Top = 16
    Width = 337
    Height = 17
    Min = 0
    Max = 359
    Position = 0
    PageSize = 0
    SmallChange = 1
    LargeChange = 1
    TabOrder = 0
    OnChange = ScrollBar1Change
  end
  object ScrollBar2: TScrollBar
    Left = 152
    Top = 40
    Width = 337
    Height = 17
    Min = 0
    Max = 359
    Position = 0
    PageSize = 0
    SmallChange = 1
    LargeChange = 1
    TabOrder = 1
    OnChange = ScrollBar2Change
  end
  object ScrollBar3: TScrollBar
    Left = 152
    Top = 64
    Width = 337
    Height = 16
    Min = 0
    Max = 359
    Position = 0
    PageSize = 0
    SmallChange = 1
    LargeChange = 1
    TabOrder = 2
    OnChange = ScrollBar3Change
  end
  object ScrollBar4: TScrollBar
    Left = 152
    Top = 88
    Width = 337
    Height = 16
    Min = 22
    Max = 200
    Position = 200
    PageSize = 0
    SmallChange = 1
    LargeChange = 1
    TabOrder = 3
    OnChange = ScrollBar4Change
  end
  object ScrollBar5: TScrollBar
    Left = 152
    Top = 112
    Width = 337
    Height = 16
    Min = 10
    Max = 500
    Position = 10
    PageSize = 0
    SmallChange = 1
    LargeChange = 1
    TabOrder = 4
    OnChange = ScrollBar5Change
  end
  object Button1: TButton
    Left = 8
    Top = 136
    Width = 75
    Height = 25
    Caption = 'Автор'
    TabOrder = 5
    OnClick = Button1Click
  end
end
