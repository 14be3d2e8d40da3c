object A: TA
  P = 2147483648
  Q = #55296
end
