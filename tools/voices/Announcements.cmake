# The spoken announcements: cue|pitch (0-99)|speed (words a minute)|words. Each becomes
# Sounds/<cue>.wav, the clip that the shipped "Settings.xml" lists for the cue. The throw,
# ground and stake cues are no words and keep their synthesised clips.
set(QUOR_ANNOUNCEMENTS
  "NoScore|40|150|No score."
  "OnePoint|55|160|One point!"
  "TwoPoints|60|160|Two points!"
  "OneRingerThreePoints|65|165|Ringer! Three points!"
  "OneRingerFourPoints|65|165|Ringer! Four points!"
  "TwoRingersSixPoints|70|165|Two ringers! Six points!"
  "ThreeRingersThreePoints|70|165|Three ringers! Three points!"
  "OneRingerEachNoScore|45|155|A ringer each. No score."
  "OneRingerEachOnePoint|50|155|A ringer each. One point."
  "FourDead|35|140|Four dead."
  "MessedUp|45|150|Messed up!"
  "Unbelieveable|80|130|Unbelievable!"
  "TripleYay|85|170|Yay! Yay! Yay!"
  "DoubleYay|80|170|Yay! Yay!"
  "Yay|80|160|Yay!"
  "Eh|30|120|Eh."
  "WahWah|20|90|Wah, wah."
  "Quitter|40|140|Quitter!"
  "ThanksForAsking|55|160|Thanks for asking!"
  "EveryonesaWinner|70|160|Everyone's a winner!")
