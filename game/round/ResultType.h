#pragma once
// A hand's result. The lower-case names also name the result badges ("Images/common/t_win").
#include <string>

namespace cardorin {

enum class ResultType { NONE = 0, BUST = 1, LOSE = 2, PUSH = 3, WIN = 4, BLACKJACK = 5 };

const char* ResultTypeName(ResultType r);   // "NONE", "BUST", ...
std::string ResultTypeLower(ResultType r);  // "none", "bust", ...

}  // namespace cardorin
