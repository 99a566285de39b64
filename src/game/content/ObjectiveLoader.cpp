#include "game/content/ObjectiveLoader.h"

#include "game/content/JsonReader.h"
#include "game/content/ObjectiveTemplates.h"

#include <fstream>
#include <sstream>

namespace game {

namespace {

void Read(const JsonReader& entry, ObjectiveLook& look) {
    const bool heal = look.type == Objective::ObjectiveType::heal;
    if (!entry.Object({"name", "radius", "activationTime", "probability", heal ? "healAmount" : "moneyAmount",
                       "baseColor", "ringColor", "highlightColor", "iconColor", "glowColor"}))
        return;
    look.name = entry.Field("name").Id();
    auto positive = [&entry](const char* name, float& value) {
        if (auto field = entry.OptionalField(name)) {
            value = field->Number();
            if (!(value > 0.0f)) field->Fail("must be above 0");
        }
    };
    positive("radius", look.radius);
    positive("activationTime", look.activationTime);
    if (auto field = entry.OptionalField("probability")) {
        look.probability = field->Number();
        if (look.probability < 0.0f || look.probability > 100.0f) field->Fail("must be from 0 to 100");
    }
    if (heal) {
        if (auto field = entry.OptionalField("healAmount")) {
            look.healAmount = field->Number();
            if (look.healAmount < 0.0f) field->Fail("must be at least 0");
        }
    } else if (auto field = entry.OptionalField("moneyAmount")) {
        look.moneyAmount = field->Int();
        if (look.moneyAmount < 0) field->Fail("must be at least 0");
    }
    look.baseColor = entry.Field("baseColor").HexColor();
    look.ringColor = entry.Field("ringColor").HexColor();
    look.highlightColor = entry.Field("highlightColor").HexColor();
    look.iconColor = entry.Field("iconColor").HexColor();
    look.glowColor = entry.Field("glowColor").HexColor();
}

} // namespace

ObjectivesLoadResult ObjectiveLoader::Load(const std::string& json) {
    ContentErrors errors;
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(json);
    } catch (const nlohmann::json::parse_error& error) {
        return ObjectivesLoadResult{
            nullptr, ContentError{kFile, "", std::string("is not valid JSON: ") + error.what()}};
    }
    auto looks = std::make_unique<ObjectiveLooks>();
    looks->money.type = Objective::ObjectiveType::money;
    const JsonReader root(document, kFile, "", errors);
    if (root.Object({"heal", "money"})) {
        Read(root.Field("heal"), looks->heal);
        Read(root.Field("money"), looks->money);
    }
    if (errors.Failed()) return ObjectivesLoadResult{nullptr, errors.First()};
    looks->healPrefab = {ObjectiveTemplate(looks->heal), looks->heal.probability};
    looks->moneyPrefab = {ObjectiveTemplate(looks->money), looks->money.probability};
    return ObjectivesLoadResult{std::move(looks), std::nullopt};
}

ObjectivesLoadResult ObjectiveLoader::LoadFile(const std::filesystem::path& dataFolder) {
    std::ifstream in(dataFolder / kFile, std::ios::binary);
    if (!in)
        return ObjectivesLoadResult{nullptr,
                                    ContentError{kFile, "", "cannot be read from " + dataFolder.string()}};
    std::ostringstream text;
    text << in.rdbuf();
    return Load(text.str());
}

} // namespace game
