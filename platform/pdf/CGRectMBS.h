#pragma once
// A rectangle of a PDF page, in points (1/72 inch), in the page's space with y growing upward:
// Left and Top are x and y of the lower-left corner, Width and Height the extent. A plain
// value that callers read and change freely (the render threads scale boxes in place).
//
// Every box a page reports is relative to the lower-left corner of its media box as the
// page is displayed (its /Rotate applied), so the media box itself is always (0, 0, W, H).

class CGRectMBS {
public:
    CGRectMBS() = default;
    CGRectMBS(double left, double top, double width, double height)
        : Left(left), Top(top), Width(width), Height(height)
    {
    }

    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;

    bool operator==(const CGRectMBS&) const = default;
};
