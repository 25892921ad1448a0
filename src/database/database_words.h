// The databases' enumerated field words: the codes they stand for and the word list of each field.
#pragma once

#include <string_view>

// The data files' own words for enumerated fields, and the numbers they stand for. A
// word is compared exactly and case-sensitively; any other text is invalid data.

struct DatabaseWord {
    // The exact text a data file must hold. With the macro below it is the constant's own name as
    // a string literal, so the view stays valid for the whole run.
    std::string_view word;
    // The number stored once the word matches. Several words of one list may share it, as the
    // tracer list shows.
    int value;
};

// ---- Ammunition ---------------------------------------------------------------------

// Weapon sounds: the id of the firing sound in the sound table. 5 and 12 have no word.
inline constexpr int WSOUND_ASSAULT_RIFLE = 1;
// The ids run from 1 to 23 with gaps, so an id is not a position in kFiringSoundWords.
// WSOUND_CANNON20 (13) sits at index 11, behind "0" and ten sounds.
inline constexpr int WSOUND_MISSILE = 2;
inline constexpr int WSOUND_TANK_MAINGUN = 3;
inline constexpr int WSOUND_AC_SLOW = 4;
inline constexpr int WSOUND_MG_LIGHT = 6;
inline constexpr int WSOUND_MG_HEAVY = 7;
inline constexpr int WSOUND_VULCAN = 8;
inline constexpr int WSOUND_AC_FAST = 9;
inline constexpr int WSOUND_ROCKET_X3 = 10;
inline constexpr int WSOUND_MG3 = 11;
inline constexpr int WSOUND_CANNON20 = 13;
inline constexpr int WSOUND_RECOILLESS = 14;
inline constexpr int WSOUND_23MM = 15;
inline constexpr int WSOUND_MORTAR = 16;
inline constexpr int WSOUND_AGL = 17;
inline constexpr int WSOUND_GL = 18;
inline constexpr int WSOUND_RIFLE = 19;
inline constexpr int WSOUND_76MM = 20;
inline constexpr int WSOUND_57MM_X8 = 21;
inline constexpr int WSOUND_35MM_OERLIKON = 22;
inline constexpr int WSOUND_BLING1 = 23;

// Impact sounds: the sound event type played where a round lands.
inline constexpr int SOUND_IMPACT_LARGE = 3;
// These values, 3, 9, 14 and 15, are not a run either. Their list keeps them in this order behind
// its "0".
inline constexpr int SOUND_IMPACT_MEDIUM = 9;
inline constexpr int SOUND_IMPACT_SMALL_HE = 14;
inline constexpr int SOUND_IMPACT_SMALL_AP = 15;

// This is the one negative value here. The soft-damage list has no word for 0, so a record cannot
// spell a zero soft-damage type.
inline constexpr int DAM_SOFT_TYPE_DISABLED = -1;
inline constexpr int DAM_SOFT_TYPE_LOW = 1;
inline constexpr int DAM_SOFT_TYPE_MED = 2;
inline constexpr int DAM_SOFT_TYPE_HIGH = 3;
inline constexpr int DAM_SOFT_TYPE_VHIGH = 4;

// Which of a target's three armour values a penetration is measured against.
inline constexpr int AT_EFFECT_KE = 0;
// Contiguous from 0, in the order KE, CE, tandem.
inline constexpr int AT_EFFECT_CE = 1;
inline constexpr int AT_EFFECT_TANDEM = 2;

// The look of a round in flight...
inline constexpr int TRACER_RIFLE = 1;
// No tracer word has the value 2, 7 or 8.
inline constexpr int TRACER_TANK_MAINGUN = 3;
inline constexpr int TRACER_AUTOCANNON = 4;
inline constexpr int TRACER_MISSILE_GROUNDTARGET = 5;
inline constexpr int TRACER_MISSILE_AIRTARGET = 6;
inline constexpr int TRACER_ROCKET_TWIN = 9;
inline constexpr int TRACER_GRENADE = 10;
inline constexpr int TRACER_MEDIUM = 11;
inline constexpr int TRACER_ROCKET_NOSMOKE = 12;
// ...or, in the same field, the kind of shell that bombs and indirect rounds spawn. The
// two vocabularies share numbers; the reader of the field knows which one applies.
inline constexpr int ROUND_ILLUMINATION = 4;
// Of these, 4, 6, 10, 11 and 12 are also tracer numbers; only 7, 8 and 13 belong to this
// vocabulary alone.
inline constexpr int BOMB_NAPALM = 6;
inline constexpr int BOMB_CLUSTER = 7;
inline constexpr int ROUND_MORTAR_LIGHT_HE = 8;
inline constexpr int ROUND_MORTAR_HEAVY_HE = 10;
inline constexpr int ROUND_MORTAR_MEDIUM_HE = 11;
inline constexpr int ROUND_MORTAR_SMOKE = 12;
inline constexpr int BOMB_IRON = 13;

inline constexpr int IMPACT_SMOKE_NONE = 0;
// The words stand for the numbers themselves, not for a rank: IMPACT_SMOKE_MED is 5 and
// IMPACT_SMOKE_VHIGH is 15, three times as much.
inline constexpr int IMPACT_SMOKE_VLOW = 1;
inline constexpr int IMPACT_SMOKE_LOW = 2;
inline constexpr int IMPACT_SMOKE_MED = 5;
inline constexpr int IMPACT_SMOKE_HIGH = 10;
inline constexpr int IMPACT_SMOKE_VHIGH = 15;

// ---- Unit and aircraft types -----------------------------------------------------------

// Survivability class; 1 has no word.
inline constexpr int SURV_INF = 0;
inline constexpr int SURV_POOR = 2;
inline constexpr int SURV_FAIR = 3;
inline constexpr int SURV_AVERAGE = 4;
inline constexpr int SURV_GOOD = 5;
inline constexpr int SURV_EXCELLENT = 6;

inline constexpr int VISIB_INF = 0;
// Steps of 20 from 0 to 100, so a field written VISIB_GOOD reads as 80.
inline constexpr int VISIB_POOR = 20;
inline constexpr int VISIB_FAIR = 40;
inline constexpr int VISIB_AVERAGE = 60;
inline constexpr int VISIB_GOOD = 80;
inline constexpr int VISIB_EXCELLENT = 100;

inline constexpr int ARMOR_FACETYPE_NONE = 0;
inline constexpr int ARMOR_FACETYPE_SIMPLE = 1;
inline constexpr int ARMOR_FACETYPE_COMPLEX = 2;

// How losses of men affect a weapon slot.
inline constexpr int WEAPON_LOSE_NO = 0;
inline constexpr int WEAPON_LOSE_YES = 1;
inline constexpr int WEAPON_LOSE_REPLACE = 2;
inline constexpr int WEAPON_LOSE_AMMO = 3;

inline constexpr int DEFILADE_SPRITE_REC = 0;
inline constexpr int DEFILADE_SPRITE_CIR = 1;

// ---- Formation templates -------------------------------------------------------------

inline constexpr int GROUPTYPE_TANK = 1;
// Group types run from 1 to 18 without a gap, and no word gives 0.
inline constexpr int GROUPTYPE_INF_FOOT = 2;
inline constexpr int GROUPTYPE_INF_MECH = 3;
inline constexpr int GROUPTYPE_AA_STATIC = 4;
inline constexpr int GROUPTYPE_AA_MOBILE = 5;
inline constexpr int GROUPTYPE_AT_STATIC = 6;
inline constexpr int GROUPTYPE_AT_MOBILE = 7;
inline constexpr int GROUPTYPE_SUPPORT = 8;
inline constexpr int GROUPTYPE_RECON_MECH = 9;
inline constexpr int GROUPTYPE_RECON_INF = 10;
inline constexpr int GROUPTYPE_HQ_INF = 11;
inline constexpr int GROUPTYPE_HQ_MECH = 12;
inline constexpr int GROUPTYPE_HQ_TANK = 13;
inline constexpr int GROUPTYPE_MORTAR_STATIC = 14;
inline constexpr int GROUPTYPE_MORTAR_INF = 15;
inline constexpr int GROUPTYPE_MORTAR_MOBILE = 16;
inline constexpr int GROUPTYPE_ENGINEER_INF = 17;
inline constexpr int GROUPTYPE_ENGINEER_MECH = 18;

// ---- Word lists of the fields ----------------------------------------------------------

// The constants are named after their words, so each entry is written once.
#define KORVANTH_WORD(name) DatabaseWord{#name, name}

// Only the four sound fields accept a number, and only "0" for no sound.
inline constexpr DatabaseWord kFiringSoundWords[] = {
    {"0", 0},
    KORVANTH_WORD(WSOUND_ASSAULT_RIFLE), KORVANTH_WORD(WSOUND_MISSILE),
    KORVANTH_WORD(WSOUND_TANK_MAINGUN), KORVANTH_WORD(WSOUND_AC_SLOW),
    KORVANTH_WORD(WSOUND_MG_LIGHT), KORVANTH_WORD(WSOUND_MG_HEAVY),
    KORVANTH_WORD(WSOUND_VULCAN), KORVANTH_WORD(WSOUND_AC_FAST),
    KORVANTH_WORD(WSOUND_ROCKET_X3), KORVANTH_WORD(WSOUND_MG3),
    KORVANTH_WORD(WSOUND_CANNON20), KORVANTH_WORD(WSOUND_RECOILLESS),
    KORVANTH_WORD(WSOUND_23MM), KORVANTH_WORD(WSOUND_MORTAR),
    KORVANTH_WORD(WSOUND_AGL), KORVANTH_WORD(WSOUND_GL),
    KORVANTH_WORD(WSOUND_RIFLE), KORVANTH_WORD(WSOUND_76MM),
    KORVANTH_WORD(WSOUND_57MM_X8), KORVANTH_WORD(WSOUND_35MM_OERLIKON),
    KORVANTH_WORD(WSOUND_BLING1),
};

// As with firing sounds, "0" is written as digits. No other digit string is in the list, so "3" is
// rejected even though SOUND_IMPACT_LARGE is 3.
inline constexpr DatabaseWord kImpactSoundWords[] = {
    {"0", 0},
    KORVANTH_WORD(SOUND_IMPACT_LARGE), KORVANTH_WORD(SOUND_IMPACT_MEDIUM),
    KORVANTH_WORD(SOUND_IMPACT_SMALL_HE), KORVANTH_WORD(SOUND_IMPACT_SMALL_AP),
};

// There is no "0" entry, so a record must name one of these five words.
inline constexpr DatabaseWord kSoftDamageTypeWords[] = {
    KORVANTH_WORD(DAM_SOFT_TYPE_DISABLED), KORVANTH_WORD(DAM_SOFT_TYPE_LOW),
    KORVANTH_WORD(DAM_SOFT_TYPE_MED), KORVANTH_WORD(DAM_SOFT_TYPE_HIGH),
    KORVANTH_WORD(DAM_SOFT_TYPE_VHIGH),
};

// Index equals value here, from 0 to 2.
inline constexpr DatabaseWord kAntiTankEffectWords[] = {
    KORVANTH_WORD(AT_EFFECT_KE), KORVANTH_WORD(AT_EFFECT_CE), KORVANTH_WORD(AT_EFFECT_TANDEM),
};

// This list holds both vocabularies of the shared field, so two words can give one number.
// TRACER_AUTOCANNON and ROUND_ILLUMINATION both read as 4, and TRACER_GRENADE and
// ROUND_MORTAR_HEAVY_HE both read as 10. The stored value does not tell which word was written.
inline constexpr DatabaseWord kTracerTypeWords[] = {
    KORVANTH_WORD(TRACER_RIFLE), KORVANTH_WORD(TRACER_TANK_MAINGUN),
    KORVANTH_WORD(TRACER_AUTOCANNON), KORVANTH_WORD(TRACER_MISSILE_GROUNDTARGET),
    KORVANTH_WORD(TRACER_MISSILE_AIRTARGET), KORVANTH_WORD(TRACER_ROCKET_TWIN),
    KORVANTH_WORD(TRACER_GRENADE), KORVANTH_WORD(TRACER_MEDIUM),
    KORVANTH_WORD(TRACER_ROCKET_NOSMOKE),
    KORVANTH_WORD(ROUND_ILLUMINATION), KORVANTH_WORD(BOMB_NAPALM),
    KORVANTH_WORD(BOMB_CLUSTER), KORVANTH_WORD(ROUND_MORTAR_LIGHT_HE),
    KORVANTH_WORD(ROUND_MORTAR_HEAVY_HE), KORVANTH_WORD(ROUND_MORTAR_MEDIUM_HE),
    KORVANTH_WORD(ROUND_MORTAR_SMOKE), KORVANTH_WORD(BOMB_IRON),
};

// Index and value part at index 3: IMPACT_SMOKE_MED sits there with the value 5.
inline constexpr DatabaseWord kImpactSmokeWords[] = {
    KORVANTH_WORD(IMPACT_SMOKE_NONE), KORVANTH_WORD(IMPACT_SMOKE_VLOW),
    KORVANTH_WORD(IMPACT_SMOKE_LOW), KORVANTH_WORD(IMPACT_SMOKE_MED),
    KORVANTH_WORD(IMPACT_SMOKE_HIGH), KORVANTH_WORD(IMPACT_SMOKE_VHIGH),
};

// Index and value part after the first entry: SURV_POOR is at index 1 but has the value 2.
inline constexpr DatabaseWord kSurvivabilityWords[] = {
    KORVANTH_WORD(SURV_INF), KORVANTH_WORD(SURV_POOR), KORVANTH_WORD(SURV_FAIR),
    KORVANTH_WORD(SURV_AVERAGE), KORVANTH_WORD(SURV_GOOD), KORVANTH_WORD(SURV_EXCELLENT),
};

// Index i holds 20 times i: index 4 is VISIB_GOOD, 80.
inline constexpr DatabaseWord kVisibilityWords[] = {
    KORVANTH_WORD(VISIB_INF), KORVANTH_WORD(VISIB_POOR), KORVANTH_WORD(VISIB_FAIR),
    KORVANTH_WORD(VISIB_AVERAGE), KORVANTH_WORD(VISIB_GOOD), KORVANTH_WORD(VISIB_EXCELLENT),
};

// Three face types, 0 to 2, in value order.
inline constexpr DatabaseWord kArmourFaceTypeWords[] = {
    KORVANTH_WORD(ARMOR_FACETYPE_NONE), KORVANTH_WORD(ARMOR_FACETYPE_SIMPLE),
    KORVANTH_WORD(ARMOR_FACETYPE_COMPLEX),
};

// Each entry's index equals its value, 0 to 3, unlike in the sound lists.
inline constexpr DatabaseWord kWeaponCasualtiesWords[] = {
    KORVANTH_WORD(WEAPON_LOSE_NO), KORVANTH_WORD(WEAPON_LOSE_YES),
    KORVANTH_WORD(WEAPON_LOSE_REPLACE), KORVANTH_WORD(WEAPON_LOSE_AMMO),
};

// Two entries, 0 and 1, in value order.
inline constexpr DatabaseWord kDefiladeSpriteWords[] = {
    KORVANTH_WORD(DEFILADE_SPRITE_REC), KORVANTH_WORD(DEFILADE_SPRITE_CIR),
};

// All eighteen group types, in value order, so index i holds the value i + 1.
inline constexpr DatabaseWord kGroupTypeWords[] = {
    KORVANTH_WORD(GROUPTYPE_TANK), KORVANTH_WORD(GROUPTYPE_INF_FOOT),
    KORVANTH_WORD(GROUPTYPE_INF_MECH), KORVANTH_WORD(GROUPTYPE_AA_STATIC),
    KORVANTH_WORD(GROUPTYPE_AA_MOBILE), KORVANTH_WORD(GROUPTYPE_AT_STATIC),
    KORVANTH_WORD(GROUPTYPE_AT_MOBILE), KORVANTH_WORD(GROUPTYPE_SUPPORT),
    KORVANTH_WORD(GROUPTYPE_RECON_MECH), KORVANTH_WORD(GROUPTYPE_RECON_INF),
    KORVANTH_WORD(GROUPTYPE_HQ_INF), KORVANTH_WORD(GROUPTYPE_HQ_MECH),
    KORVANTH_WORD(GROUPTYPE_HQ_TANK), KORVANTH_WORD(GROUPTYPE_MORTAR_STATIC),
    KORVANTH_WORD(GROUPTYPE_MORTAR_INF), KORVANTH_WORD(GROUPTYPE_MORTAR_MOBILE),
    KORVANTH_WORD(GROUPTYPE_ENGINEER_INF), KORVANTH_WORD(GROUPTYPE_ENGINEER_MECH),
};

#undef KORVANTH_WORD
