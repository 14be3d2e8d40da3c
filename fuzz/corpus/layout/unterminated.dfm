object A: TA
  P = 'open
  object B: TB
  end
