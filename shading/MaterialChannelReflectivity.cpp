#include "shading/MaterialChannelReflectivity.h"

#include <cmath>

#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"

namespace {

using Kind = MaterialChannelReflectivity;

void fillReflectivityKeywords(NameTable& table)
{
    MaterialChannel::fillBaseKeywords(table);
    CommandEnabler::registerKeywordIn(table, "amount", MaterialChannel::readDoubleField<Kind, &Kind::amount>);
    CommandEnabler::registerKeywordIn(table, "raytraceAmount",
                                      MaterialChannel::readDoubleField<Kind, &Kind::raytraceAmount>);
    CommandEnabler::registerKeywordIn(table, "numRays", MaterialChannel::readIntField<Kind, &Kind::numRays>);
    CommandEnabler::registerKeywordIn(table, "spread", MaterialChannel::readDoubleField<Kind, &Kind::spread>);
    CommandEnabler::registerKeywordIn(table, "falloffStart",
                                      MaterialChannel::readDoubleField<Kind, &Kind::falloffStart>);
    CommandEnabler::registerKeywordIn(table, "falloffEnd", MaterialChannel::readDoubleField<Kind, &Kind::falloffEnd>);
}

bool near(double a, double b) { return std::fabs(a - b) <= 0.001; }

}  // namespace

MaterialChannelReflectivity::MaterialChannelReflectivity()
{
    valueKind = kColor;
    setTemplateColor(RGBAColor{0.8f, 0.8f, 1.0f, 1.0f});
}

NameTable* MaterialChannelReflectivity::keywordTable()
{
    static KeywordTable keywords(fillReflectivityKeywords, 61);
    return keywords.table();
}

int MaterialChannelReflectivity::writeBody(CommandIO* io)
{
    io->writeFormattedLine("amount %g\n", amount);
    io->writeFormattedLine("raytraceAmount %g\n", raytraceAmount);
    io->writeFormattedLine("numRays %d\n", numRays);
    io->writeFormattedLine("spread %g\n", spread);
    io->writeFormattedLine("falloffStart %g\n", falloffStart);
    io->writeFormattedLine("falloffEnd %g\n", falloffEnd);
    return MaterialChannel::writeBody(io);
}

void MaterialChannelReflectivity::reset()
{
    MaterialChannel::reset();
    amount = raytraceAmount = spread = falloffStart = falloffEnd = 0.0;
    numRays = 1;
}

MaterialChannel* MaterialChannelReflectivity::cloneIntoScene(SceneX* target, SceneX* source, int copyMode) const
{
    auto* copy = new MaterialChannelReflectivity();
    copy->copyKindFrom(*this);
    copy->relink(target, source, copyMode);
    return copy;
}

void MaterialChannelReflectivity::copyKindFrom(const MaterialChannel& other)
{
    copyFrom(other);
    if (const auto* source = dynamic_cast<const Kind*>(&other)) {
        amount = source->amount;
        raytraceAmount = source->raytraceAmount;
        numRays = source->numRays;
        spread = source->spread;
        falloffStart = source->falloffStart;
        falloffEnd = source->falloffEnd;
    }
}

bool MaterialChannelReflectivity::isSameAs(const MaterialChannel& other) const
{
    const auto* o = dynamic_cast<const Kind*>(&other);
    return o && equals(other) && amount == o->amount && raytraceAmount == o->raytraceAmount &&
           numRays == o->numRays && spread == o->spread && falloffStart == o->falloffStart &&
           falloffEnd == o->falloffEnd;
}

bool MaterialChannelReflectivity::equalsWithin(const MaterialChannel& other) const
{
    const auto* o = dynamic_cast<const Kind*>(&other);
    return o && near(amount, o->amount) && near(raytraceAmount, o->raytraceAmount) && numRays == o->numRays &&
           near(spread, o->spread) && near(falloffStart, o->falloffStart) && near(falloffEnd, o->falloffEnd) &&
           MaterialChannel::equalsWithin(other);
}

bool MaterialChannelReflectivity::isEmpty() const
{
    if (amount == 0.0 && raytraceAmount == 0.0) return true;
    return raytraceAmount == 0.0 && MaterialChannel::isEmpty();
}
