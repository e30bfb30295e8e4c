#include "shading/MaterialChannelBump.h"

#include <cmath>

#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"

namespace {

using Kind = MaterialChannelBump;

void fillBumpKeywords(NameTable& table)
{
    MaterialChannel::fillBaseKeywords(table);
    CommandEnabler::registerKeywordIn(table, "amount", MaterialChannel::readDoubleField<Kind, &Kind::amount>);
}

}  // namespace

MaterialChannelBump::MaterialChannelBump()
{
    valueKind = kValue;
    setTemplateColor(RGBAColor{0.0f, 0.0f, 0.0f, 0.0f});
}

NameTable* MaterialChannelBump::keywordTable()
{
    static KeywordTable keywords(fillBumpKeywords, 61);
    return keywords.table();
}

int MaterialChannelBump::writeBody(CommandIO* io)
{
    io->writeFormattedLine("amount %g\n", amount);
    return MaterialChannel::writeBody(io);
}

void MaterialChannelBump::reset()
{
    MaterialChannel::reset();
    amount = 0.0;
}

MaterialChannel* MaterialChannelBump::cloneIntoScene(SceneX* target, SceneX* source, int copyMode) const
{
    auto* copy = new MaterialChannelBump();
    copy->copyKindFrom(*this);
    copy->relink(target, source, copyMode);
    return copy;
}

void MaterialChannelBump::copyKindFrom(const MaterialChannel& other)
{
    copyFrom(other);
    if (const auto* source = dynamic_cast<const Kind*>(&other)) amount = source->amount;
}

bool MaterialChannelBump::isSameAs(const MaterialChannel& other) const
{
    const auto* o = dynamic_cast<const Kind*>(&other);
    return o && equals(other) && amount == o->amount;
}

bool MaterialChannelBump::equalsWithin(const MaterialChannel& other) const
{
    const auto* o = dynamic_cast<const Kind*>(&other);
    return o && std::fabs(amount - o->amount) <= 0.001 && MaterialChannel::equalsWithin(other);
}
