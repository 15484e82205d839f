#pragma once

// The messages of the formula reader and evaluator. The caller shows them after "公式有误:".
namespace duzuvad::formula_messages {

inline constexpr const char* kShowPrefix = "公式有误:";

inline constexpr const char* kEmpty = "你还未输入公式";
inline constexpr const char* kNumber = "数值型数据不能是字符，或者指标名开头不能是数字";
inline constexpr const char* kShiftBracket = "＂[＂没有＂]＂匹配";
inline constexpr const char* kNoFunction = "函数不存在";  // after the name
inline constexpr const char* kBody = "函数体不正确,括号不匹配";
inline constexpr const char* kAfterCall = "函数体后只能接运算符或括号";
inline constexpr const char* kAfterOperator = "运算符号后只能接指标或数据或括号";
inline constexpr const char* kAfterOpen = "\"(\"后应接数据或指标";
inline constexpr const char* kParen = "括号不匹配或位置不当";

// Where the language has no result of its own.
inline constexpr const char* kShiftTarget = "\"]\"后只能接指标或函数";
inline constexpr const char* kDivideByZero = "除数不能为0";
inline constexpr const char* kFoldNotPositive = "截缩运算\"!\"的右边必须大于0";
inline constexpr const char* kNumberTooLarge = "数值超出整数范围";
inline constexpr const char* kTooDeep = "函数嵌套层数过多";

// The pre-check before a formula is stored.
inline constexpr const char* kCheckEmpty = "自定义公式不能为空";
inline constexpr const char* kCheckBlank = "不能有空格";
inline constexpr const char* kCheckParens = "\"(\"与\")\"不匹配";
inline constexpr const char* kCheckBrackets = "\"[\"与\"]\"不匹配";

}  // namespace duzuvad::formula_messages
