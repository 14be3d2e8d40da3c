object Panel1: TPanel
 object Panel2: TPanel
  object Panel3: TPanel
   object Panel4: TPanel
    object Panel5: TPanel
     object Panel6: TPanel
      object Panel7: TPanel
       object Panel8: TPanel
        object Panel9: TPanel
         object Panel10: TPanel
          object Panel11: TPanel
           object Panel12: TPanel
            object Panel13: TPanel
             object Panel14: TPanel
              object Panel15: TPanel
               object Panel16: TPanel
                object Panel17: TPanel
                 object Panel18: TPanel
                  object Panel19: TPanel
                   object Panel20: TPanel
                    object Panel21: TPanel
                     object Panel22: TPanel
                      object Panel23: TPanel
                       object Panel24: TPanel
                        object Panel25: TPanel
                         object Panel26: TPanel
                          object Panel27: TPanel
                           object Panel28: TPanel
                            object Panel29: TPanel
                             object Panel30: TPanel
                              object Panel31: TPanel
                               object Panel32: TPanel
                                object Panel33: TPanel
                                end
                               end
                              end
                             end
                            end
                           end
                          end
                         end
                        end
                       end
                      end
                     end
                    end
                   end
                  end
                 end
                end
               end
              end
             end
            end
           end
          end
         end
        end
       end
      end
     end
    end
   end
  end
 end
end
