// The one answer rule of QueryInterface, through the table every plug-in uses.
#include "common/QueryInterfaceTable.h"

#include <gtest/gtest.h>

#include <map>
#include <new>
#include <stdexcept>

namespace {

// Two interfaces on one object: each must be handed out as its own base part.
class IFirst : public IBaseInterface {
public:
    virtual int First() = 0;
};
class ISecond : public IBaseInterface {
public:
    virtual int Second() = 0;
};
// Each interface brings its own IBaseInterface part, so a plain conversion from Both to
// IBaseInterface would be ambiguous and each table row has to name the interface it serves.
class Both final : public IFirst, public ISecond {
public:
    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int First() override { return 1; }
    int Second() override { return 2; }
};

// A non-null marker that is never dereferenced. It shows whether a refusal really wrote null or
// just left the pointer alone.
void* const kStale = reinterpret_cast<void*>(0x1);

TEST(QueryInterfaceTable, ServedIdsGiveTheirOwnPartAndEveryOtherAnswerLeavesNull)
{
    Both both;
    int made = 0;
    const auto query = [&](int iid, void** out) {
        // Rows 10 and 20 share one object. Row 30 counts its call and yields null, and row 40
        // throws, which AnswerQuery must turn into a plain false.
        return AnswerQuery(iid, out, ServeInterface<IFirst>(10, [&] { return &both; }),
                           ServeInterface<ISecond>(20, [&] { return &both; }),
                           ServeInterface<IFirst>(30, [&]() -> Both* { ++made; return nullptr; }),
                           ServeInterface<IFirst>(40, [&]() -> Both* { throw std::bad_alloc(); }));
    };

    void* out = kStale;
    ASSERT_TRUE(query(10, &out));
    // The way back goes through IBaseInterface, the type stored in the void pointer; casting
    // straight to IFirst would skip any address adjustment.
    EXPECT_EQ(static_cast<IFirst*>(static_cast<IBaseInterface*>(out))->First(), 1);
    out = kStale;
    ASSERT_TRUE(query(20, &out));
    EXPECT_EQ(static_cast<ISecond*>(static_cast<IBaseInterface*>(out))->Second(), 2)
        << "the second interface must be handed out as its own part, not the object's first base";

    const struct {
        int iid;
        const char* what;
    } refused[] = {{0, "unserved id"}, {11, "unserved id"}, {30, "object that cannot be made"},
                   {40, "memory running out"}};
    for (const auto& row : refused) {
        out = kStale;
        EXPECT_FALSE(query(row.iid, &out)) << row.what;
        EXPECT_EQ(out, nullptr) << row.what << " must null the out-pointer";
    }
    // Ids 10, 20, 0, 11 and 40 went through the same table without running the lambda of row 30.
    EXPECT_EQ(made, 1) << "only the matching row is asked for its object";
    EXPECT_FALSE(query(10, nullptr)) << "a null out-pointer answers false";
    EXPECT_FALSE(AnswerQuery(10, &out)) << "an empty table serves nothing";
}

TEST(QueryInterfaceTable, RunTimeTableFollowsTheSameRule)
{
    Both both;
    // Id 6 is present but holds null, and must be refused exactly like id 7, which is absent.
    const std::map<int, IBaseInterface*> table{{5, static_cast<IFirst*>(&both)}, {6, nullptr}};
    void* out = kStale;
    EXPECT_TRUE(AnswerQueryFrom(table, 5, &out));
    EXPECT_EQ(out, static_cast<IBaseInterface*>(static_cast<IFirst*>(&both)));
    for (int iid : {6, 7}) {
        out = kStale;
        EXPECT_FALSE(AnswerQueryFrom(table, iid, &out)) << iid;
        EXPECT_EQ(out, nullptr) << iid;
    }
}

TEST(QueryInterfaceTable, EnsureObjectMakesOnceAndServeNewMakesPerQuery)
{
    struct Made final : public IFirst {
        int GetStatus() override { return 0; }
        int Release() override
        {
            delete this;
            return 0;
        }
        int First() override { return 3; }
    };
    std::unique_ptr<Made> slot;
    Made* first = EnsureObject(slot);
    // The slot keeps ownership, so the second call returns the stored object instead of making
    // another.
    EXPECT_EQ(EnsureObject(slot), first);

    void* a = nullptr;
    void* b = nullptr;
    ASSERT_TRUE(AnswerQuery(1, &a, ServeNew<IFirst, Made>(1)));
    ASSERT_TRUE(AnswerQuery(1, &b, ServeNew<IFirst, Made>(1)));
    // Both objects are alive at this point, so different addresses prove that each query made its
    // own.
    EXPECT_NE(a, b);
    // Objects from ServeNew belong to the caller, and Release is what deletes them.
    static_cast<IFirst*>(static_cast<IBaseInterface*>(a))->Release();
    static_cast<IFirst*>(static_cast<IBaseInterface*>(b))->Release();
}

}  // namespace
