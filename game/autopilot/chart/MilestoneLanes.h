#pragma once

#include <cstddef>
#include <vector>

// Where the balance chart's milestone labels go: each label sits in one of a few lanes above the
// plot, starting at its marker (or ending there when it would run off the right edge), and no two
// labels in a lane come closer than a gap. Labels are placed in rank order (lowest first), then by
// time; a label that fits in no lane is left out.
class MilestoneLanes {
public:
    struct Label {
        double x = 0.0;      // the marker
        double width = 0.0;  // the text
        int rank = 0;
    };
    struct Placed {
        std::size_t label = 0;  // index into the labels given
        int lane = 0;           // 0 is nearest the plot
        double left = 0.0;      // where the label starts
        bool leftward = false;  // the label ends at its marker rather than starting there
    };

    MilestoneLanes(int lanes, double minX, double maxX, double gap);

    // The labels that fit, in the order given.
    std::vector<Placed> Place(const std::vector<Label>& labels) const;

private:
    int lanes_;
    double minX_;
    double maxX_;
    double gap_;
};
