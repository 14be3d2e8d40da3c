object A: TA
end
object A: TA
end
