#pragma once

#include <cstdint>

// A colour as the framework writes it, &cRRGGBB: red, green and blue, eight bits each.
struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    static constexpr Color FromRGB(std::uint32_t rgb)
    {
        return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                static_cast<std::uint8_t>(rgb)};
    }
    // The colour's 32-bit integer value, 0x00RRGGBB.
    constexpr std::uint32_t ToRGB() const { return (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue; }
    friend constexpr bool operator==(Color, Color) = default;
};
