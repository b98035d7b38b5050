#pragma once

#include <string_view>

#include "components/streaming/ObjectRecord.h"

// Parses the readable source of a form:
//
//   object Form1: TForm1
//     Caption = 'Main window'   # text, '' stands for a quote
//     Left = -8                 # integer
//     Visible = True            # True or False
//     OnClick = Form1Click      # any other name is an identifier
//     object Button1: TButton
//       Font.Height = -16       # dotted names reach sub-object properties
//     end
//   end
//
// Keywords (object, end, True, False) ignore case. Offset fields of the
// records hold source line numbers. Errors raise EReadError naming line and
// column; only whitespace and comments may follow the final 'end'.
ObjectRecord ParseFormText(std::string_view text);
