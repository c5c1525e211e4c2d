#pragma once
// When an item has played enough: by a number of passes (end mode 0) or by a play
// time (end mode 1), as its properties say. Every item player holds one; it is
// started when the item starts, told when a pass of the content has ended, and
// asked at each poll whether the item is done or its content is to be played again.
//
// The mode is read from the item at every question, so an edit of the item takes
// effect at once; the pass count and the play time are taken when the item starts.

class IProperty;

// The end mode constants of the items.
constexpr int ITEM_END_BY_COUNT = 0;
constexpr int ITEM_END_BY_TIME = 1;

// Reads end mode and end info of the item kinds that have them; false for others.
bool ReadEndRule(IProperty* item, int& mode, int& info);

class ItemEndRule {
public:
    // What a poll of the item's end tells its player.
    enum class Verdict {
        GoOn,    // the item goes on as it plays
        Replay,  // the pass has ended and another is due: play the content again
        Done,    // the item has played enough
    };

    explicit ItemEndRule(IProperty* item) : m_item(item) {}

    // Whether the item kind has an end rule at all.
    bool HasRule() const;
    // The item's end mode now (-1 for kinds without a rule).
    int Mode() const;
    bool ByCount() const { return Mode() == ITEM_END_BY_COUNT; }
    bool ByTime() const { return Mode() == ITEM_END_BY_TIME; }
    // The item's end info now: passes (mode 0) or seconds (mode 1).
    int Info() const;

    // Takes the pass count or the play time from the item, as its mode says.
    void Start();
    // Forgets both (the item stopped).
    void Clear();

    int RemainingPasses() const { return m_remaining; }
    // The play time in seconds taken at the start.
    int PlayTime() const { return m_playTime; }
    // Whether `shownMs` of showing is more than the play time.
    bool TimeSpent(long long shownMs) const { return shownMs > (long long)m_playTime * 1000; }
    // Whether the content's position (in seconds) has reached the item's play time.
    bool PositionReached(long long positionSeconds) const { return positionSeconds >= Info(); }

    // The poll: by count, a pass that ended uses one pass up and the item is done
    // when none is left, else replayed; by time, the item is done when its time is
    // up, and an ended pass is replayed, or ends the item where `endAtFileEnd` is
    // set. An item with another mode goes on.
    Verdict Poll(bool passEnded, bool timeUp);
    // Whether the content is played once to its end in time mode, instead of again.
    void SetEndAtFileEnd(bool endAtFileEnd) { m_endAtFileEnd = endAtFileEnd; }

private:
    IProperty* m_item;
    int m_remaining = 0;
    int m_playTime = 0;
    bool m_endAtFileEnd = false;
};
