#pragma once
#include "model/random_source.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// Number and price texts, unique ids, list shuffling and spell range patterns.
class Helper {
public:
    // A decimal number text with grouped thousands and at most two decimals ("#,##0.##"); a text
    // that is not a decimal number comes back unchanged.
    static std::string NumberWithComma(std::string_view number);
    // Below 1000 the plain number; otherwise thousands with "K", two decimals when not whole.
    static std::string FormatPrice(int price);
    // 128 random bits as 32 lowercase hexadecimal digits.
    static std::string GenerateUniqueId();
    // A rectangular copy: as many columns as the longest row, short rows padded with 0.
    static std::vector<std::vector<int>> ConvertListTo2DArray(const std::vector<std::vector<int>>& rows);

    // Fisher-Yates: every order equally likely.
    template <class T>
    static void ShuffleList(std::vector<T>& list, RandomSource& random = EngineRandom()) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            int k = random.Range(0, n);
            --n;
            using std::swap;
            swap(list[k], list[n]);
        }
    }
};

}  // namespace game
