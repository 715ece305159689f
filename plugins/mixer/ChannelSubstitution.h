#pragma once
// Which channels CombineChannels uses when some of red, green and blue are missing: each
// missing one takes the first present one in the order red, green, blue. One channel alone
// thus gives a grey picture of it; two leave the missing one a copy of the earlier present.

template <class Channel>
struct ChannelSubstitution {
    // False when all three are missing, leaving them as they are; otherwise fills the gaps.
    static bool fill(Channel*& red, Channel*& green, Channel*& blue)
    {
        Channel* first = red != nullptr ? red : (green != nullptr ? green : blue);
        if (first == nullptr)
            return false;
        if (red == nullptr)
            red = first;
        if (green == nullptr)
            green = first;
        if (blue == nullptr)
            blue = first;
        return true;
    }
};
