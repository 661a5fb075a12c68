#pragma once
// Test names for parameterised cases described in words.

#include <cctype>
#include <string>

namespace testing_support {

// The description with every character a test name may not hold turned into '_'.
inline std::string caseName(std::string description)
{
    for (char& ch : description)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return description;
}

// For INSTANTIATE_TEST_SUITE_P: names each case after its `what`.
struct NamedByWhat {
    template <class Info>
    std::string operator()(const Info& info) const
    {
        return caseName(info.param.what);
    }
};

} // namespace testing_support
