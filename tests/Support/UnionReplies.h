#pragma once

#include "host/Core/Backend.h"

#include <ostream>
#include <string>
#include <vector>

// Replies of the union-information services, and the ids that go into them. All texts are UTF-8.

// The two ways in which a V-bar's own information is fetched.
enum class VBarRoad
{
    Plugin,
    Http,
};

void UseRoad(VBarRoad road);
void PrintTo(VBarRoad road, std::ostream* out);

std::string XmlElement(const std::string& name, const std::string& content);

// A successful reply around the results, and a successful result around the fields.
std::string UnionReplyOf(const std::string& results);
std::string UnionResultOf(const std::string& id, const std::string& fields);

// The video is called "Episode VID" and its picture is "http://pictures/VID".
std::string VideoResultOf(const std::string& vid);

// The prefix followed by each number from `first` to `last`.
std::vector<std::string> NumberedIds(const std::string& prefix, int first, int last);

// Answers for the V-bar, which is called "Series ID".
void ScriptVBar(const std::string& id, const std::vector<std::string>& vids, const std::string& listName = "video_ids");

// Answers every batch of videos in full, last video first.
void ScriptVideoBatches();
