object TestForm: TTestForm
  Left = 10
  Top = 20
  Width = 300
  Height = 200
  Caption = 'Проба'
  Color = clBtnFace
  Font.Name = 'MS Sans Serif'
  Font.Height = -11
  PixelsPerInch = 96
  TextHeight = 13
  OnCreate = FormCreate
  object Picture: TImage
    Left = 8
    Top = 40
    Width = 50
    Height = 30
  end
  object Title: TLabel
    Left = 8
    Top = 8
    Width = 40
    Height = 13
    Caption = 'Угол'
    FocusControl = Bar
  end
  object Bar: TScrollBar
    Left = 60
    Top = 8
    Width = 200
    Height = 16
    Min = 5
    Max = 50
    Position = 7
    SmallChange = 2
    LargeChange = 3
    TabOrder = 1
    OnChange = BarChange
  end
  object Button: TButton
    Left = 60
    Top = 40
    Width = 75
    Height = 25
    Caption = 'Пуск'
    TabOrder = 0
    OnClick = ButtonClick
  end
  object Knob: TScrollBar
    Left = 140
    Top = 40
    Width = 120
    Height = 16
    TabOrder = 2
    PageSize = 0
  end
end
