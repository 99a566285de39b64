/*
 * Reads the heal and money objectives into ObjectiveLooks and makes a prefab from each look.
 * LoadFile fetches the text for Load, which sets the types, has Read fill both looks and builds
 * the templates only after every check has passed. The first fault is returned with a null result.
 */
#include "game/content/ObjectiveLoader.h"

#include "game/content/JsonReader.h"
#include "game/content/ObjectiveTemplates.h"

namespace game {

namespace {

void Read(const JsonReader& entry, ObjectiveLook& look) {
    // The type must be set before this call: it decides which pay-out field is accepted and read,
    // healAmount or moneyAmount.
    const bool heal = look.type == Objective::ObjectiveType::heal;
    if (!entry.Object({"name", "radius", "activationTime", "probability", heal ? "healAmount" : "moneyAmount",
                       "baseColor", "ringColor", "highlightColor", "iconColor", "glowColor"}))
        return;
    look.name = entry.Field("name").Id();
    // Left out, a value keeps the objective's default.
    auto number = [&entry](const char* name, float& value, float lowest, float highest) {
        // value comes in holding the default of ObjectiveLook and is overwritten only if the field
        // is present; a missing radius stays 20.
        if (auto field = entry.OptionalField(name)) value = field->Number(lowest, highest);
    };
    number("radius", look.radius, 1.0f, 100.0f);
    number("activationTime", look.activationTime, 0.1f, 120.0f);
    number("probability", look.probability, 0.0f, 100.0f);
    if (heal)
        number("healAmount", look.healAmount, 0.0f, 100000.0f);
    else if (auto field = entry.OptionalField("moneyAmount"))
        look.moneyAmount = field->Int(0, 1000000);
    look.baseColor = entry.Field("baseColor").HexColor();
    look.ringColor = entry.Field("ringColor").HexColor();
    look.highlightColor = entry.Field("highlightColor").HexColor();
    look.iconColor = entry.Field("iconColor").HexColor();
    look.glowColor = entry.Field("glowColor").HexColor();
}

} // namespace

ObjectivesLoadResult ObjectiveLoader::Load(const std::string& json) {
    ContentErrors errors;
    const std::optional<nlohmann::json> document = ParseContent(json, kFile, errors);
    if (!document) return ObjectivesLoadResult{nullptr, errors.First()};
    auto looks = std::make_unique<ObjectiveLooks>();
    // Only money needs its type set, as a new look starts as heal.
    looks->money.type = Objective::ObjectiveType::money;
    const JsonReader root(*document, kFile, "", errors);
    if (root.Object({"heal", "money"})) {
        Read(root.Field("heal"), looks->heal);
        Read(root.Field("money"), looks->money);
    }
    if (errors.Failed()) return ObjectivesLoadResult{nullptr, errors.First()};
    // The templates keep references to these looks. That holds because ObjectiveLooks lives on the
    // heap: moving the unique_ptr into the result leaves its address alone. Copying the looks
    // elsewhere and dropping this object would leave the templates with dangling references.
    looks->healPrefab = {ObjectiveTemplate(looks->heal), looks->heal.probability};
    looks->moneyPrefab = {ObjectiveTemplate(looks->money), looks->money.probability};
    return ObjectivesLoadResult{std::move(looks), std::nullopt};
}

ObjectivesLoadResult ObjectiveLoader::LoadFile(const std::filesystem::path& dataFolder) {
    ContentErrors errors;
    const std::optional<std::string> text = ReadContentFile(dataFolder, kFile, errors);
    if (!text) return ObjectivesLoadResult{nullptr, errors.First()};
    return Load(*text);
}

} // namespace game
